/*
 * Holds the setups of the four list add windows in one constant table and hands the table out as a
 * span.
 */
#include "reference/lists/ListAddSetup.h"

#include "platform/ui/WindowNames.h"

namespace prdx {

namespace {

// Only the purposes entry sets the idle caption and the purpose rules; the other three keep
// nullptr and false and so get two buttons. Each width and height is an inside size in twips.
const ListAddSetup AddWindows[] = {
    {window::Mctj, u"名称添加", ItemNameList, u"产品名称", u"确认添加", u"退出", u"请输入内件名称", u"内件名称添加",
     u"此名称已存在！", u"提示窗口", 8610, 7785, Form::Placement::CentreScreen},
    {window::Dwtj, u"单位名称添加", UnitList, u"产品名称", u"确认添加", u"退出", u"单位", u"单位添加",
     u"此单位名称已存在！", u"提示窗口", 7710, 4965, Form::Placement::SystemDefault},
    {window::Rytj, u"人员添加", PersonnelList, u"姓名", u"确认添加(&Q)", u"退出(&X)", u"请输入人员姓名", u"人员添加",
     u"此人员已存在！", u"提示窗口", 8670, 6045, Form::Placement::CentreScreen},
    {window::Ytsz1, u"用途添加", PurposeList, u"请输入用途", u"保存", u"退出", u"请输入用途", u"用途",
     u"此用途已存在,请重新输入", u"用途添加", 6450, 5025, Form::Placement::SystemDefault, u"取消", true},
};

} // namespace

std::span<const ListAddSetup> listAddSetups()
{
    return AddWindows;
}

} // namespace prdx
