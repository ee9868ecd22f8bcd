#pragma once

#include <memory>
#include <string_view>
#include <vector>

// Reads '#'-separated text tables. The fields and lines handed out point into
// whole-file text buffers that the object keeps until FreeLines or its
// destruction.
class CCommonObject {
public:
    CCommonObject();
    virtual ~CCommonObject();

    CCommonObject(const CCommonObject&) = delete;
    CCommonObject& operator=(const CCommonObject&) = delete;

    // Fills `out` with the texts of the data file `name`:
    //   mode 0: every text ended by '#';
    //   mode 1: also every non-empty line (the text after its last '#'); CR,
    //           LF and CR LF end a line, and the last line needs no line end;
    //   mode 2: as mode 1, with a null pointer after every '#'-ended text.
    // A text that begins with "//" comments out the rest of its line. False,
    // with `out` empty, when the file cannot be read.
    bool LoadTextLines(std::vector<char*>& out, std::string_view name, int mode);
    void FreeLines();

private:
    std::vector<std::unique_ptr<char[]>> m_buffers;
};
