#pragma once

#include "common/SettingsFile.h"

#include <array>

namespace prdx {

// The settings files of the order windows, each key with its default. Every
// file has the one section "MyApp".

// Order form four: sixteen print offsets in twips (text61 to text76) and the
// print font size (text77). A missing key reads as its own name, which reads
// as the offset 0.
inline constexpr std::array<SettingKey, 17> Scrwd4SettingKeys{{
    {u"text61", u"text61"},
    {u"text62", u"text62"},
    {u"text63", u"text63"},
    {u"text64", u"text64"},
    {u"text65", u"text65"},
    {u"text66", u"text66"},
    {u"text67", u"text67"},
    {u"text68", u"text68"},
    {u"text69", u"text69"},
    {u"text70", u"text70"},
    {u"text71", u"text71"},
    {u"text72", u"text72"},
    {u"text73", u"text73"},
    {u"text74", u"text74"},
    {u"text75", u"text75"},
    {u"text76", u"text76"},
    {u"text77", u"text77"},
}};
inline constexpr SettingsTable Scrwd4Settings{u"scrwd4.ini", u"MyApp", Scrwd4SettingKeys, u"打印设置"};

// Order form two: the twelve captions the user renames. A missing key reads
// as its name after one blank.
inline constexpr std::array<SettingKey, 12> PrdxSettingKeys{{
    {u"Label11", u" Label11"},
    {u"Label12", u" Label12"},
    {u"Label13", u" Label13"},
    {u"Label14", u" Label14"},
    {u"Label15", u" Label15"},
    {u"Label16", u" Label16"},
    {u"Label17", u" Label17"},
    {u"Label18", u" Label18"},
    {u"Label19", u" Label19"},
    {u"Label20", u" Label20"},
    {u"Label21", u" Label21"},
    {u"Label22", u" Label22"},
}};
inline constexpr SettingsTable PrdxSettings{u"prdx.ini", u"MyApp", PrdxSettingKeys, u"自定义名称"};

// Order form five: the whole page's offsets in twips, horizontal and
// vertical. A missing key reads as its own name, which reads as 0.
inline constexpr std::array<SettingKey, 2> Scrwd5SettingKeys{{
    {u"text34", u"text34"},
    {u"text35", u"text35"},
}};
inline constexpr SettingsTable Scrwd5Settings{u"scrwd5.ini", u"MyApp", Scrwd5SettingKeys, u"打印设置"};

} // namespace prdx
