#pragma once

namespace prdx {
class Form;
}

namespace prdx::test {

// Waits until every grid of the window holds its whole selection: a large
// selection shows its first rows at once and the rest arrive afterwards.
void WaitForRows(Form *form);

} // namespace prdx::test
