#pragma once

#include <string>

namespace testkit {

// Sets an environment variable for a scope and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    bool m_hadValue = false;
    std::string m_oldValue;
};

}  // namespace testkit
