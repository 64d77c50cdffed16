#include "shell/Zbd.h"

namespace prdx {

Zbd::Zbd()
    : Form(QStringLiteral("zbd"))
{
    setWindowTitle(QStringLiteral("澄屿生产管理"));
    setClientSizeTwips(11880, 8520);
}

} // namespace prdx
