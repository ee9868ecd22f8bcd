#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The character sprite path builder. Stand-in: the actor subsystem adds the path builders.
class CUIResourceMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CUIResourceMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CUIResourceMgr* GetInstance() { return s_instance; }

    // ---- Character sprite path builders (stand-ins: each records its call and
    // leaves the output as it is; the actor subsystem builds the paths) ----
    struct BuildCall {
        std::string builder;
        std::vector<int32_t> args;
    };
    // Body path; selector 0 the "act" file, 1 the "spr" file.
    void GetBodyPath(std::string& out, int32_t selector, int32_t job, int32_t sex, int32_t look1,
                     int32_t look2) {
        m_calls.push_back({"body", {selector, job, sex, look1, look2}});
        Answer(out, "body" + std::to_string(selector));
    }
    // Costume body path: kind, race job, job index, sex, costume.
    void GetCostumeBodyPath(std::string& /*out*/, int32_t kind, int32_t raceJob, int32_t jobIndex, int32_t sex,
                            int32_t costume) {
        m_calls.push_back({"costumeBody", {kind, raceJob, jobIndex, sex, costume}});
    }
    // Robe path; selector as for the body, the job replaced by its mounted
    // body job while riding.
    void GetRobePath(std::string& /*out*/, int32_t selector, int32_t job, int32_t sex, int32_t robeId,
                     int32_t riding) {
        m_calls.push_back({"robe", {selector, job, sex, robeId, riding}});
    }
    void GetBodyPalettePath(std::string& /*out*/, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
        m_calls.push_back({"bodyPalette", {a, b, c, d, e}});
    }
    void GetHeadPath(std::string& out, int32_t selector, int32_t job, int32_t sex,
                     const int32_t* headType) {
        m_calls.push_back({"head", {selector, job, sex, headType != nullptr ? *headType : -1}});
        Answer(out, "head" + std::to_string(selector));
    }
    void GetHeadPalettePath(std::string& /*out*/, int32_t headType, int32_t job, int32_t sex,
                            int32_t palette) {
        m_calls.push_back({"headPalette", {headType, job, sex, palette}});
    }
    void GetAccessoryPath(std::string& /*out*/, int32_t selector, int32_t a, int32_t b, int32_t c,
                          int32_t d) {
        m_calls.push_back({"accessory", {selector, a, b, c, d}});
    }
    void GetShieldPath(std::string& /*out*/, int32_t selector, int32_t a, int32_t b, int32_t c) {
        m_calls.push_back({"shield", {selector, a, b, c}});
    }
    // Layer-order path "%s_%s.imf".
    void GetImfPath(std::string& out, int32_t job, int32_t sex, int32_t headType) {
        m_calls.push_back({"imf", {job, sex, headType}});
        Answer(out, "imf");
    }
    // Paths of the form "\%s_%s%s.%s" and "\%s_%s%s%s.%s".
    void GetFourPartPath(std::string& /*out*/, int32_t selector, int32_t a, int32_t b, int32_t c, int32_t d) {
        m_calls.push_back({"fourPart", {selector, a, b, c, d}});
    }
    void GetFivePartPath(std::string& /*out*/, int32_t selector, int32_t a, int32_t b, int32_t c, int32_t d,
                         int32_t e) {
        m_calls.push_back({"fivePart", {selector, a, b, c, d, e}});
    }
    std::vector<BuildCall> m_calls;
    // Paths that the body, head and layer-order builders answer, by builder
    // and selector ("body0", "body1", "head0", "head1", "imf"); without one
    // the output stays as it is.
    std::map<std::string, std::string> m_answers;

private:
    void Answer(std::string& out, const std::string& key) const {
        const auto found = m_answers.find(key);
        if (found != m_answers.end()) out = found->second;
    }

public:
    // ---- end of the character sprite path builders ----

private:
    inline static CUIResourceMgr* s_instance = nullptr;
};
