#pragma once

#include "platform/ui/Form.h"

namespace prdx {

// "数据恢复": replaces the database file with a backup the user picks.
class Sjhf : public Form
{
    Q_OBJECT
public:
    Sjhf();
    void onLoad() override;

private:
    void chooseFile();
    void startCopy();

    QString m_databasePath;
};

} // namespace prdx
