#pragma once

namespace prdx {

// Gives the pickers the routes of the order windows: the rows of order forms
// one, three and six, and the boxes of order forms two and seven.
void registerOrderPickerRoutes();

} // namespace prdx
