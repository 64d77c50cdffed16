#pragma once

#include <cstddef>
#include <cstdint>

namespace prdx {

// A workbook is an outside file whose parsing a crafted file could drive out
// of bounds or into using all memory, so it is read in a child process: the program's
// own executable started with XlsReaderChildFlag. The child limits its own
// memory and processor time, reads the cells asked for and writes them to
// its standard output as frames; the program parses those frames, and a
// crash, a limit hit or output that is not well formed tells the workbook
// as damaged. Every main() of ours calls RunXlsReaderChild first.

// The hidden first argument; the path, the sheet's name and the number of
// columns follow.
inline constexpr char XlsReaderChildFlag[] = "--prdx-read-xls-sheet";

// The child's output: the magic, then frames, each a tag byte and its
// fields. Numbers are little-endian; a text is its byte count (u32) and its
// UTF-8 bytes, an empty cell the count NullCell.
//   'R' row: u32 row (0 is the first), u16 cell count, the cells
//   'F' failure: i32 kind (XlsReadFailure), i32 library code, a text
//   'E' end: u32 number of rows sent
inline constexpr char XlsReaderMagic[] = "PRDXXLS1";
inline constexpr std::uint32_t NullCell = 0xFFFFFFFFu;

enum class XlsReadFailure : std::int32_t
{
    CannotOpen = 1,
    NotAWorkbook = 2,
    NewFormat = 3,
    Damaged = 4, // the code says where
    Password = 5,
    NoSheets = 6,
    NoSuchSheet = 7, // the text lists the sheets, one a line
    OutOfMemory = 8,
    OldFormat = 9,
};

// When argv[1] is XlsReaderChildFlag: reads as asked, writes the frames and
// returns the exit code (0 whenever frames were written, failure frames
// included). Otherwise returns -1 and does nothing.
int RunXlsReaderChild(int argc, char **argv);

// The reading itself, writing frames through `out` (used by the child, and
// by the fuzz target without a process of its own).
using XlsFrameSink = void (*)(void *context, const char *bytes, std::size_t size);
void ReadXlsSheetFrames(const char *path, const char *sheetName, int columns, XlsFrameSink out, void *context);

} // namespace prdx
