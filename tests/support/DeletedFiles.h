#pragma once

#include <QString>
#include <vector>

namespace prdx::test {

// While it lives, every connection opened meanwhile reaches its files through
// SQLite's own file system layer, watched: each file SQLite deletes is kept,
// with whether SQLite asked for its folder to be synced after the deletion
// (what makes a commit by deleting the journal survive a power cut).
class DeletedFiles
{
public:
    DeletedFiles();
    ~DeletedFiles();
    DeletedFiles(const DeletedFiles &) = delete;
    DeletedFiles &operator=(const DeletedFiles &) = delete;

    struct Deletion
    {
        QString path;
        bool folderSynced = false;
    };
    std::vector<Deletion> deletions() const;
};

} // namespace prdx::test
