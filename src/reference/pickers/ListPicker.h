#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/WindowTable.h"
#include "reference/pickers/PickerRoute.h"

#include <memory>

namespace prdx {

class RecordSet;

// What distinguishes the one-column pickers from each other.
struct ListPickerKind
{
    QString name; // registered window name
    QString caption;
    QString table;        // list table read at load
    QString field;        // its one column
    QString fieldCaption; // label of Text1 and heading of the grid column
    QString confirmCaption;
    bool maximisable = false;
    const QList<PickerRoute> &(*routes)() = nullptr;
};

// The operator picker xzczr "选择操作人", the unit picker xzdw "选择单位" and
// the name picker mc "选择名称": a list in a grid, the chosen (or typed)
// entry in the editable box Text1, and a confirm that empties each target
// and writes Text1 into it.
class ListPicker : public Form
{
    Q_OBJECT
public:
    explicit ListPicker(ListPickerKind kind);
    ~ListPicker() override;

    static ListPickerKind operatorPicker();
    static ListPickerKind unitPicker();
    static ListPickerKind namePicker();

    void onLoad() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showCurrentEntry();
    void confirm();

    ListPickerKind m_kind;
    WindowTable m_table;
    // The table's record set, once loaded.
    RecordSet *m_records = nullptr;
};

} // namespace prdx
