#include "references/FigureWindow.h"

#include <exception>
#include <memory>
#include <string>

#include "data/Errors.h"
#include "data/Figure.h"
#include "data/Paths.h"
#include "references/ReferencesNames.h"
#include "ui/Desktop.h"
#include "ui/KeyboardLock.h"
#include "ui/Window.h"

namespace ardo::references {
namespace {

// The window's design size, before the first picture fits it.
constexpr int kDesignWidth = 5520;
constexpr int kDesignHeight = 3975;
// What the window adds around its picture: the frame, and the title bar with the frame.
constexpr int kFrameWidth = 20;
constexpr int kFrameHeight = 500;

}  // namespace

void DeclareFigureWindow(ui::Window& w, ui::Desktop& desktop) {
    w.caption = "Figure";
    w.width = kDesignWidth;
    w.height = kDesignHeight;
    w.centred = true;
    w.Add(ui::ControlKind::Image, form4::Image1).Place(0, 0, 0, 0);
    ui::AttachKeyboardLock(desktop, w);
}

void ShowFigure(ui::Context& ctx, const ui::Control& list, FigurePath path) {
    if (list.selected < 0) {
        return;
    }
    const std::string name = list.ItemData(list.selected);
    const std::string file = path == FigurePath::Slash ? data::paths::FigureFileSlash(name)
                                                       : data::paths::FigureFileBackslash(name);
    // Read and decode first: a figure that cannot be shown leaves every window as it was.
    std::shared_ptr<const data::Picture> picture;
    try {
        picture = std::make_shared<const data::Picture>(data::LoadFigure(ctx.root, file));
    } catch (const std::exception& e) {
        ctx.desktop.SayWhy(e);
        ctx.desktop.MessageBox("The figure \"" + name + "\" cannot be shown.");
        return;
    }

    ui::Window& w = ctx.desktop.Load(kFigureWindow);
    w.state = ui::WindowState::Normal;
    ui::Control& image = w(form4::Image1);
    image.stretch = false;
    image.picture = picture;
    image.width = picture->WidthTwips();
    image.height = picture->HeightTwips();
    w.height = image.height + kFrameHeight;
    w.width = image.width + kFrameWidth;
    ctx.desktop.Show(kFigureWindow);
}

}  // namespace ardo::references
