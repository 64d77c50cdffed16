#pragma once

#include <QString>

namespace prdx::test {

// While one lives, every write into a file under `folder` fails as it does
// on a full disk: write, pwrite and fwrite return an error with errno
// ENOSPC. The program's own writes, SQLite's, Qt's and the workbook
// library's (through its zip writer) all go through these, so each tells
// the failure as it would on a real full disk. Writes elsewhere (the
// system's temporary folder, the terminal) go on as usual. One at a time.
class FullDisk
{
public:
    explicit FullDisk(const QString &folder);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
};

} // namespace prdx::test
