#pragma once

#include "platform/ui/Conventions.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowTable.h"

#include <memory>

namespace prdx {

class RecordSet;

// The own company's profile: the records of table bssz, the first the
// Chinese profile and the last the English one. Shows and changes them in
// place; never adds or deletes one.
class Bssz : public Form
{
    Q_OBJECT
public:
    Bssz();
    ~Bssz() override;

    void onLoad() override;

private:
    void showCurrentProfile();
    void save();
    void cancel();

    WindowTable m_table;
    // The table's record set, once loaded.
    RecordSet *m_records = nullptr;
    RecordModes m_modes;
};

} // namespace prdx
