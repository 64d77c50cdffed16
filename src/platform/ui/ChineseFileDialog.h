#pragma once

class QFileDialog;

namespace prdx {

// Makes Qt's own file dialog Chinese throughout. The zh_CN translation
// covers its buttons and captions, but the file list's type column ("Folder",
// "xlsx File") and its dates ("16 Dec") follow an untranslated icon provider
// and the system's locale; here they read "文件夹", "xlsx 文件" and
// "2024/3/5 8:04". The desktop's native dialog is not used: its language is
// the desktop's.
void MakeFileDialogChinese(QFileDialog &dialog);

} // namespace prdx
