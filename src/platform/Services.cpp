/*
 * One Services per process, built on first use.
 */
#include "platform/Services.h"

namespace prdx {

Services &services()
{
    static Services instance;
    return instance;
}

} // namespace prdx
