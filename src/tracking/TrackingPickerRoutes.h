#pragma once

namespace prdx {

// Gives the pickers the routes of the query window's boxes.
void registerTrackingPickerRoutes();

} // namespace prdx
