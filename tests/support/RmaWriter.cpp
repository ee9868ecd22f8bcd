/*
 * Builds RMA text in one string: each call formats a statement and appends it through Line, which
 * returns the writer for chaining.
 */
#include "support/RmaWriter.h"

namespace testkit {

RmaWriter& RmaWriter::RsxName(std::string_view name) { return Line("#rsxname " + std::string(name)); }

RmaWriter& RmaWriter::Action(int32_t number, int32_t param1, int32_t param2, int32_t param3,
                             const std::vector<int32_t>& extraValues) {
    std::string line = "#action";
    // Action(0, 4, 1, 2, {9}) gives "#action 0 4 1 2 9".
    for (int32_t value : {number, param1, param2, param3}) line += " " + std::to_string(value);
    for (int32_t value : extraValues) line += " " + std::to_string(value);
    return Line(line);
}

RmaWriter& RmaWriter::Line(std::string_view line) {
    m_text.append(line);
    m_text.append("\r\n");
    return *this;
}

}  // namespace testkit
