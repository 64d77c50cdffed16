#pragma once

#include "platform/ui/Form.h"

namespace prdx {

// "数据备份": copies the database file to a file the user picks.
class Sjbf : public Form
{
    Q_OBJECT
public:
    Sjbf();
    void onLoad() override;

private:
    void chooseFile();
    void startCopy();

    QString m_databasePath;
};

} // namespace prdx
