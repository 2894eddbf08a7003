#pragma once
// Controls, menus and menu items found by their object name under a window.

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace testsupport {

// The object of that name as a T; nullptr when there is none of that kind.
template <class T>
T* FindNamed(const QObject& root, const std::string& name)
{
    return root.findChild<T*>(QString::fromStdString(name));
}

// As FindNamed, but raises when there is none of that kind.
template <class T>
T* Named(const QObject& root, const std::string& name)
{
    if (T* object = FindNamed<T>(root, name))
        return object;
    throw std::runtime_error("No control " + name + " of that kind");
}

}  // namespace testsupport
