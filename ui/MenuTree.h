#pragma once

#include <QString>
#include <string_view>
#include <vector>

class QAction;
class QMenuBar;

// The menu tree of the main window, built on its menu bar: five menus and the
// angle item, with their items and separators in display order. Every action
// (separators and the actions of the menus included) carries its control name
// as object name and is found by it.
class MenuTree {
 public:
  explicit MenuTree(QMenuBar* bar);
  MenuTree(const MenuTree&) = delete;
  MenuTree& operator=(const MenuTree&) = delete;

  // The action of the item, separator or menu with this control name; null
  // for an unknown name.
  QAction* Action(std::string_view name) const;

 private:
  struct Item {
    QString name;
    QAction* action;
  };
  std::vector<Item> items_;
};
