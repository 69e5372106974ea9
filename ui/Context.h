#pragma once

namespace ardo::data {
class DataRoot;
}
namespace ardo::state {
struct TestState;
}

namespace ardo::ui {

class Desktop;

// What every window module works with: the desktop, the shared test state and the data root.
struct Context {
    Desktop& desktop;
    state::TestState& state;
    const data::DataRoot& root;
};

}  // namespace ardo::ui
