// viewkit's about box: a modal box of a title, a version line, further
// lines and the brand's picture, on its owner window. Headless it is a
// record of what it showed (the last one of the process); a front-end
// that draws it registers its presenter, which runs the box before
// Display returns.
#pragma once

#include <functional>
#include <vector>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

struct _AboutBoxParameters {
    CXString title;
    CXString version;
    std::vector<CXString> lines;
    // 0 or 1: which brand's picture the box carries.
    int brand = 0;
    CXString text;
    bool flag = false;
};

class AboutBox {
public:
    explicit AboutBox(HWND owner) : m_hOwner(owner) {}
    void Display(const _AboutBoxParameters& parameters);

    HWND GetOwner() const { return m_hOwner; }
    // What a front-end draws the box with (null: none).
    using Presenter = std::function<void(HWND owner, const _AboutBoxParameters&)>;
    static void SetPresenter(Presenter presenter);

private:
    HWND m_hOwner;
};
