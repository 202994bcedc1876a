/*
 * Pure arithmetic for the window layout that touches no widgets: a width of 600 with 25-wide
 * buttons gives lefts of 572, 546 and 520.
 */
#include "app/polyverba30/PaneLayout.h"

namespace pv {

ToolButtonLefts LayoutToolButtons(int width, int buttonWidth) {
    ToolButtonLefts lefts{};
    lefts.translate = width - buttonWidth - 3;
    lefts.save = lefts.translate - buttonWidth - 1;
    lefts.load = lefts.save - buttonWidth - 1;
    return lefts;
}

PaneArrangement ArrangePanes(bool verticalLayout, int width, int height) {
    if (verticalLayout) return {{width / 2, height}, {3, height}, true};
    return {{width, (height - 40) / 2}, {width, 4}, false};
}

}  // namespace pv
