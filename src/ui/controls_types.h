#pragma once

namespace mavo {

class Types;

/// The controls of the views: rich text and chat input, the tree view, tabs, toggles, pager
/// and small controls, the carousel, view storage and the small widgets.
void RegisterUiControlTypes(Types& types);

}  // namespace mavo
