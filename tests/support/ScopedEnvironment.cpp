/*
 * The constructor copies the variable's old value before overwriting it, because setenv may
 * invalidate getenv's pointer; the destructor restores that copy, or unsets a variable that did
 * not exist.
 */
#include "support/ScopedEnvironment.h"

#include <cstdlib>

namespace testkit {

// Keeps only the pointer, so the name must outlive this object.
ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : m_name(name) {
    const char* old = std::getenv(name);
    m_hadValue = old != nullptr;
    if (m_hadValue) m_oldValue = old;
    setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
    if (m_hadValue) {
        setenv(m_name, m_oldValue.c_str(), 1);
    } else {
        unsetenv(m_name);
    }
}

}  // namespace testkit
