#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/Control.h"
#include "ui/Names.h"

namespace ardo::ui {

enum class WindowState { Normal, Maximised };
enum class MousePointer { Normal, Hourglass };

// A window: a named set of controls with its own position, size and events. Controls
// keep their addresses for the life of the window.
class Window {
  public:
    explicit Window(std::string name) : name_(std::move(name)) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& Name() const { return name_; }

    std::string caption;
    int left = 0, top = 0, width = 0, height = 0;  // outer size, twips
    WindowState state = WindowState::Normal;
    MousePointer pointer = MousePointer::Normal;
    Color back = Color::Window();
    bool centred = false;  // placed centred on the screen when it is loaded
    bool visible = false;  // set through Desktop::Show and Desktop::Hide

    Handler onLoad;
    Handler onClick;
    KeyHandler onKeyDown;
    bool keyPreview = false;  // key events of controls go to the window's handler first
    // The keyboard lock holds here (AttachKeyboardLock): keys run only onKeyDown.
    bool keyboardLocked = false;
    // The close box: returns false to keep the window open (it has said why); without
    // one the window always closes.
    std::function<bool()> onQueryClose;

    // Declares a control (index -1) or an element of a control array.
    Control& Add(ControlKind kind, ControlName name, int index = -1) {
        return Add(kind, std::string(name.Text()), index);
    }

    // The control of that name (and index); throws IndexError when there is none.
    Control& operator()(ControlName name, int index = -1) {
        return (*this)(std::string(name.Text()), index);
    }
    const Control& operator()(ControlName name, int index = -1) const {
        return (*this)(std::string(name.Text()), index);
    }
    // The control of that name (and index), nullptr when there is none.
    Control* Find(ControlName name, int index = -1) {
        return Find(std::string(name.Text()), index);
    }
    const Control* Find(ControlName name, int index = -1) const {
        return Find(std::string(name.Text()), index);
    }

    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

  private:
    // The same by the name's text.
    Control& Add(ControlKind kind, const std::string& name, int index);
    Control& operator()(const std::string& name, int index);
    const Control& operator()(const std::string& name, int index) const;
    Control* Find(const std::string& name, int index);
    const Control* Find(const std::string& name, int index) const;

    std::string name_;
    std::vector<std::unique_ptr<Control>> controls_;  // in declaration order
    std::map<std::pair<std::string, int>, Control*> index_;
};

}  // namespace ardo::ui
