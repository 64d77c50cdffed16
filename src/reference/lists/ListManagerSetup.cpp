/*
 * Holds the setups of the four list managers in one constant table, handed out as a span. The
 * registered factories keep references into this table.
 */
#include "reference/lists/ListManagerSetup.h"

#include "platform/ui/WindowNames.h"

namespace prdx {

namespace {

// Only the purposes manager gives the three labels and returns to the main window; the rest keep
// the defaults.
const ListManagerSetup Managers[] = {
    {window::Mcbj, u"名称管理", ItemNameList, u"名称", u"请输入内件名称", u"名称修改",
     Form::Placement::CentreMainWindow},
    {window::Rygl, u"人员管理", PersonnelList, u"姓名", u"请输入姓名", u"人员管理", Form::Placement::CentreScreen},
    {window::Dwgl, u"单位管理", UnitList, u"单位", u"请输入单位", u"单位管理", Form::Placement::SystemDefault},
    {window::Ytsz2, u"用途管理", PurposeList, u"用途", u"请输入用途", u"用途修改", Form::Placement::SystemDefault,
     u"用途管理", u"用途", u"点击下表选择", true},
};

} // namespace

std::span<const ListManagerSetup> listManagerSetups()
{
    return Managers;
}

} // namespace prdx
