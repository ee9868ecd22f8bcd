#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

// Writes RMA text files, one statement a line, each line ended by CR LF.
//
//   RmaWriter rma;
//   rma.RsxName("door.rsx").Action(0, 4, 1, 2).Line("#shadowzoom 0.5");
//   WriteDiskFile(folder.File("data/model/door.rma"), rma.Text());
class RmaWriter {
public:
    RmaWriter& RsxName(std::string_view name);
    // "#action n p1 p2 p3" followed by the extra values.
    RmaWriter& Action(int32_t number, int32_t param1, int32_t param2, int32_t param3,
                      const std::vector<int32_t>& extraValues = {});
    // Any line as it stands, for settings, comments and mistakes.
    RmaWriter& Line(std::string_view line);

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

}  // namespace testkit
