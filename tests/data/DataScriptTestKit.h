#pragma once

#include <string>
#include <vector>

// Data scripts for the tests of the script-fed managers. Each checked call
// names the answer the native must give; `main` fails with the list of the
// answers that differed, so that a test sees them in the manager's box.
struct ExpectedAnswer {
    std::string call;  // a Lua call such as "InsertPetAutoFeeding(9001)"
    bool ok;
    std::string text;
};

inline std::string LuaQuoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

inline std::string CheckingScript(const std::vector<ExpectedAnswer>& answers) {
    std::string script = R"(
local differences = {}
local function expect(call, wantOk, wantText, ok, text)
    if ok ~= wantOk or text ~= wantText then
        differences[#differences + 1] = call .. " gave " .. tostring(ok) .. " " .. tostring(text)
    end
end
)";
    for (const ExpectedAnswer& answer : answers) {
        script += "expect(" + LuaQuoted(answer.call) + ", " + (answer.ok ? "true" : "false") + ", " +
                  LuaQuoted(answer.text) + ", " + answer.call + ")\n";
    }
    script += R"(
function main()
    if #differences > 0 then return false, table.concat(differences, "; ") end
    return true, "good"
end
)";
    return script;
}
