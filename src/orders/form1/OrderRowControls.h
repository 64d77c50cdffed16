#pragma once

#include <array>

namespace prdx {

// The controls of one entry row of order form one, by name. The unit boxes
// do not follow the numbering of the other boxes, so the table names every
// control rather than computing it.
struct OrderRowControls
{
    const char16_t *name;           // 名称
    const char16_t *spec;           // 规格
    const char16_t *unit;           // 单位
    const char16_t *quantity;       // 数量
    const char16_t *delivery;       // 交货期 (date picker)
    const char16_t *operatorName;   // 操作人
    const char16_t *remark;         // 备注
    const char16_t *productButton;  // "..." to the product picker
    const char16_t *copyButton;     // "名日同上"; nullptr on row 1
    const char16_t *operatorButton; // "..." to the operator picker
    const char16_t *productTag;     // the product picker's heading for this row
    const char16_t *operatorTag;    // the operator picker's heading for this row
};

inline constexpr int OrderFormOneRowCount = 10;

inline constexpr std::array<OrderRowControls, OrderFormOneRowCount> OrderFormOneRows = {{
    {u"Text1", u"Text2", u"Text4", u"Text3", u"DTPicker1", u"Text5", u"Text6", u"Command2", nullptr, u"Command22",
     u"生产任务单1", u"第一行"},
    {u"Text8", u"Text9", u"Text7", u"Text10", u"DTPicker2", u"Text12", u"Text13", u"Command3", u"Command1",
     u"Command23", u"生产任务单2", u"第二行"},
    {u"Text15", u"Text16", u"Text11", u"Text17", u"DTPicker3", u"Text19", u"Text20", u"Command4", u"Command12",
     u"Command24", u"生产任务单3", u"第三行"},
    {u"Text22", u"Text23", u"Text14", u"Text24", u"DTPicker4", u"Text26", u"Text27", u"Command5", u"Command13",
     u"Command25", u"生产任务单4", u"第四行"},
    {u"Text29", u"Text30", u"Text18", u"Text31", u"DTPicker5", u"Text33", u"Text34", u"Command6", u"Command14",
     u"Command26", u"生产任务单5", u"第五行"},
    {u"Text36", u"Text37", u"Text21", u"Text38", u"DTPicker6", u"Text40", u"Text41", u"Command7", u"Command15",
     u"Command27", u"生产任务单6", u"第六行"},
    {u"Text43", u"Text44", u"Text28", u"Text45", u"DTPicker7", u"Text47", u"Text48", u"Command8", u"Command16",
     u"Command28", u"生产任务单7", u"第七行"},
    {u"Text50", u"Text51", u"Text35", u"Text52", u"DTPicker8", u"Text54", u"Text55", u"Command9", u"Command17",
     u"Command29", u"生产任务单8", u"第八行"},
    {u"Text57", u"Text58", u"Text42", u"Text59", u"DTPicker9", u"Text61", u"Text62", u"Command10", u"Command18",
     u"Command30", u"生产任务单9", u"第九行"},
    {u"Text64", u"Text65", u"Text49", u"Text66", u"DTPicker10", u"Text68", u"Text69", u"Command11", u"Command19",
     u"Command31", u"生产任务单10", u"第十行"},
}};

} // namespace prdx
