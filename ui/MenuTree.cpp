#include "ui/MenuTree.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>

namespace {

enum Kind { kItem, kCheck, kSeparator, kHidden };

struct Entry {
  int level;  // 0 on the menu bar, 1 in a menu, 2 in a sub-menu
  const char* name;
  const char* caption;  // UTF-8
  Kind kind;
};

// An entry followed by entries of a deeper level is a menu of them.
constexpr std::array kEntries{
    Entry{0, "file", "&O Orbela ", kItem},
    Entry{1, "max", "Maximalizar", kItem},
    Entry{1, "min", "Minimalizar", kItem},
    Entry{1, "zz5", "-", kSeparator},
    Entry{1, "close", "Fechar", kItem},
    Entry{0, "fun", "&Funções", kItem},
    Entry{1, "ch_sen", "&Seno", kCheck},
    Entry{1, "ch_cos", "&Coseno", kCheck},
    Entry{1, "ch_tan", "&Tangente", kCheck},
    Entry{1, "ch_cotan", "C&otangente", kCheck},
    Entry{1, "not", "-", kSeparator},
    Entry{1, "ch_qua", "1° Quadrante", kCheck},
    Entry{0, "vis", "&Vísivel", kItem},
    Entry{1, "comma", "Comando", kItem},
    Entry{1, "zz6", "-", kSeparator},
    Entry{1, "sh_cir", "Círculo", kItem},
    Entry{1, "sh_gra", "Gráficos", kItem},
    Entry{1, "sh_val", "Valores", kItem},
    Entry{0, "commb", "&Comando", kItem},
    Entry{1, "mais1", "Mais um", kItem},
    Entry{1, "mais10", "Mais dez", kItem},
    Entry{1, "mais90", "Mais noventa", kItem},
    Entry{1, "zzz1", "-", kSeparator},
    Entry{1, "min1", "Menos um", kItem},
    Entry{1, "min10", "Menus dez", kItem},
    Entry{1, "min90", "Menos noventa", kItem},
    Entry{1, "zzz2", "-", kSeparator},
    Entry{1, "pa0", "Para 0°", kItem},
    Entry{1, "pa180", "Para 180°", kItem},
    Entry{1, "zzz5", "-", kSeparator},
    Entry{1, "ango", "Mudar ângulo", kItem},
    Entry{1, "non", "-", kSeparator},
    Entry{1, "demo", "Demostrção", kItem},
    Entry{1, "tutor", "Tutorial", kHidden},
    Entry{0, "ZZZ3", "A&juda", kItem},
    Entry{1, "ajuda", "Ajuda do Orbela", kItem},
    Entry{1, "about", "Acerca do Orbela", kItem},
    Entry{1, "zzz4", "-", kSeparator},
    Entry{1, "autor", "Autores", kItem},
    Entry{2, "autor1", "Equipa", kItem},
    Entry{2, "autor2", "Colaboradores", kItem},
    Entry{0, "angolo", "&Ângulo = 0", kItem},
};

}  // namespace

MenuTree::MenuTree(QMenuBar* bar) {
  // The menu that receives the entries of each level; level 0 is the bar.
  std::array<QMenu*, 3> parents{};
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    const Entry& e = kEntries[i];
    const QString name = QString::fromLatin1(e.name);
    const QString caption = QString::fromUtf8(e.caption);
    const bool is_menu = i + 1 < kEntries.size() && kEntries[i + 1].level > e.level;
    QMenu* parent = e.level > 0 ? parents[e.level - 1] : nullptr;
    QAction* action = nullptr;
    QMenu* menu = nullptr;
    if (is_menu) {
      menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
      menu->setObjectName(name);
      action = menu->menuAction();
      parents[e.level] = menu;
    } else if (e.kind == kSeparator) {
      action = parent->addSeparator();
    } else {
      action = parent ? parent->addAction(caption) : bar->addAction(caption);
      action->setCheckable(e.kind == kCheck);
      if (e.kind == kHidden) {
        action->setVisible(false);
        action->setEnabled(false);
      }
    }
    action->setObjectName(name);
    action->setMenuRole(QAction::NoRole);
    items_.push_back({name, action, menu});
  }
}

QAction* MenuTree::Action(std::string_view name) const {
  const QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  for (const Item& item : items_)
    if (item.name == key) return item.action;
  return nullptr;
}

QMenu* MenuTree::Menu(std::string_view name) const {
  const QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  for (const Item& item : items_)
    if (item.name == key) return item.menu;
  return nullptr;
}
