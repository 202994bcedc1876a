// The figures of the translator window's layout: the tool buttons at the
// right of the tool panel and the two panes with the splitter.
#pragma once

namespace pv {

struct ToolButtonLefts {
    int load, save, translate;
};

// Right-aligned, three pixels from the right edge of a window whose client
// width is `width`, the buttons one pixel apart.
ToolButtonLefts LayoutToolButtons(int width, int buttonWidth);

struct PaneRect {
    int width, height;
};

struct PaneArrangement {
    PaneRect input;
    PaneRect splitter;
    bool sideBySide;
};

// Side by side: Input takes half the width and the whole height, the
// splitter is 3 wide. One above the other: Input takes (height - 40) / 2,
// the splitter is 4 high. OutPut fills the rest.
PaneArrangement ArrangePanes(bool verticalLayout, int width, int height);

}  // namespace pv
