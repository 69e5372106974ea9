/*
 * Keeps a window's controls twice: controls_ owns them in declaration order, and index_ maps each
 * name and index pair to the same Control for lookups. Add fills both, and every lookup first
 * turns a negative index into -1, so -5 and -1 both mean the plain control.
 */
#include "ui/Window.h"

#include <stdexcept>

#include "data/Errors.h"

namespace ardo::ui {

Control& Window::Add(ControlKind kind, const std::string& name, int index) {
    auto key = std::make_pair(name, index < 0 ? -1 : index);
    // Declaring the same name and index twice throws logic_error.
    if (index_.count(key) != 0) {
        throw std::logic_error("control declared twice: " + name_ + "." + name);
    }
    auto control = std::make_unique<Control>();
    control->kind = kind;
    control->name = name;
    control->index = key.second;
    Control& added = *control;
    controls_.push_back(std::move(control));
    index_.emplace(std::move(key), &added);
    return added;
}

Control* Window::Find(const std::string& name, int index) {
    auto it = index_.find(std::make_pair(name, index < 0 ? -1 : index));
    return it == index_.end() ? nullptr : it->second;
}

const Control* Window::Find(const std::string& name, int index) const {
    auto it = index_.find(std::make_pair(name, index < 0 ? -1 : index));
    return it == index_.end() ? nullptr : it->second;
}

Control& Window::operator()(const std::string& name, int index) {
    // The non-const form reuses the const lookup; the Controls themselves are held non-const in
    // controls_.
    return const_cast<Control&>(std::as_const(*this)(name, index));
}

const Control& Window::operator()(const std::string& name, int index) const {
    const Control* c = Find(name, index);
    if (c == nullptr) {
        std::string ref = name_ + "." + name;
        // An element's reference carries its index, as in "Form2.Text3(4)".
        if (index >= 0)
            ref += "(" + std::to_string(index) + ")";
        throw IndexError(ref);
    }
    return *c;
}

}  // namespace ardo::ui
