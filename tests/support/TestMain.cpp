#include "platform/XlsReaderChild.h"
#include "platform/ui/ProgramApplication.h"
#include "support/ReaderChildFaults.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Started again as the workbook reader (or as a faulty one a test asked for).
    if (const int code = prdx::RunXlsReaderChild(argc, argv); code >= 0)
        return code;
    if (const int code = prdx::test::RunFaultyReaderChild(argc, argv); code >= 0)
        return code;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application: its windows' faults are caught as in the program.
    prdx::ProgramApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
