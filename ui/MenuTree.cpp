/*
 * Builds the main window's menus from one flat table in display order, where the levels of
 * neighbouring entries give the nesting. The constructor walks the table once, creating each
 * action under the latest menu of the level above and recording it by name for Action to find.
 * Captions are translated during that walk, so the language has to be installed before a MenuTree
 * is made. The actions belong to the menu bar and its menus; the tree holds plain pointers, valid
 * only as long as those live.
 */
#include "ui/MenuTree.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>

#include "ui/Accessibility.h"
#include "ui/Language.h"

namespace {

// How an entry without children is built. An entry that turns out to be a menu is built as one
// whatever its kind says.
enum Kind { kItem, kCheck, kSeparator, kHidden };

struct Entry {
  int level;  // 0 on the menu bar, 1 in a menu, 2 in a sub-menu
  // Object name and key for Action. Kept to ASCII, because the table is read as Latin-1 and the
  // key looked up as UTF-8.
  const char* name;
  const char* caption;  // UTF-8
  Kind kind;
  // What a screen reader says for an item whose printed text reads badly
  // aloud; null: the printed text.
  const char* spoken = nullptr;
};

// An entry followed by entries of a deeper level is a menu of them.
constexpr std::array kEntries{
    Entry{0, "file", QT_TRANSLATE_NOOP("Orbela", "&O Orbela "), kItem},
    Entry{1, "max", QT_TRANSLATE_NOOP("Orbela", "Maximalizar"), kItem},
    Entry{1, "min", QT_TRANSLATE_NOOP("Orbela", "Minimalizar"), kItem},
    Entry{1, "zz5", "-", kSeparator},
    Entry{1, "close", QT_TRANSLATE_NOOP("Orbela", "Fechar"), kItem},
    Entry{0, "fun", QT_TRANSLATE_NOOP("Orbela", "&Funções"), kItem},
    Entry{1, "ch_sen", QT_TRANSLATE_NOOP("Orbela", "&Seno"), kCheck},
    Entry{1, "ch_cos", QT_TRANSLATE_NOOP("Orbela", "&Coseno"), kCheck},
    Entry{1, "ch_tan", QT_TRANSLATE_NOOP("Orbela", "&Tangente"), kCheck},
    Entry{1, "ch_cotan", QT_TRANSLATE_NOOP("Orbela", "C&otangente"), kCheck},
    Entry{1, "not", "-", kSeparator},
    Entry{1, "ch_qua", QT_TRANSLATE_NOOP("Orbela", "1° Quadrante"), kCheck,
          QT_TRANSLATE_NOOP("Orbela", "Primeiro quadrante")},
    Entry{0, "vis", QT_TRANSLATE_NOOP("Orbela", "&Vísivel"), kItem},
    Entry{1, "comma", QT_TRANSLATE_NOOP("Orbela", "Comando"), kItem},
    Entry{1, "zz6", "-", kSeparator},
    Entry{1, "sh_cir", QT_TRANSLATE_NOOP("Orbela", "Círculo"), kItem},
    Entry{1, "sh_gra", QT_TRANSLATE_NOOP("Orbela", "Gráficos"), kItem},
    Entry{1, "sh_val", QT_TRANSLATE_NOOP("Orbela", "Valores"), kItem},
    Entry{0, "commb", QT_TRANSLATE_NOOP("Orbela", "&Comando"), kItem},
    Entry{1, "mais1", QT_TRANSLATE_NOOP("Orbela", "Mais um"), kItem},
    Entry{1, "mais10", QT_TRANSLATE_NOOP("Orbela", "Mais dez"), kItem},
    Entry{1, "mais90", QT_TRANSLATE_NOOP("Orbela", "Mais noventa"), kItem},
    Entry{1, "zzz1", "-", kSeparator},
    Entry{1, "min1", QT_TRANSLATE_NOOP("Orbela", "Menos um"), kItem},
    Entry{1, "min10", QT_TRANSLATE_NOOP("Orbela", "Menus dez"), kItem,
          QT_TRANSLATE_NOOP("Orbela", "Menos dez")},
    Entry{1, "min90", QT_TRANSLATE_NOOP("Orbela", "Menos noventa"), kItem},
    Entry{1, "zzz2", "-", kSeparator},
    Entry{1, "pa0", QT_TRANSLATE_NOOP("Orbela", "Para 0°"), kItem},
    Entry{1, "pa180", QT_TRANSLATE_NOOP("Orbela", "Para 180°"), kItem},
    Entry{1, "zzz5", "-", kSeparator},
    Entry{1, "ango", QT_TRANSLATE_NOOP("Orbela", "Mudar ângulo"), kItem},
    Entry{1, "non", "-", kSeparator},
    Entry{1, "demo", QT_TRANSLATE_NOOP("Orbela", "Demostrção"), kItem,
          QT_TRANSLATE_NOOP("Orbela", "Demonstração")},
    Entry{1, "tutor", QT_TRANSLATE_NOOP("Orbela", "Tutorial"), kHidden},
    Entry{0, "ZZZ3", QT_TRANSLATE_NOOP("Orbela", "A&juda"), kItem},
    Entry{1, "ajuda", QT_TRANSLATE_NOOP("Orbela", "Ajuda do Orbela"), kItem},
    Entry{1, "about", QT_TRANSLATE_NOOP("Orbela", "Acerca do Orbela"), kItem},
    Entry{1, "zzz4", "-", kSeparator},
    Entry{1, "autor", QT_TRANSLATE_NOOP("Orbela", "Autores"), kItem},
    Entry{2, "autor1", QT_TRANSLATE_NOOP("Orbela", "Equipa"), kItem},
    Entry{2, "autor2", QT_TRANSLATE_NOOP("Orbela", "Colaboradores"), kItem},
    Entry{0, "angolo", QT_TRANSLATE_NOOP("Orbela", "&Ângulo = 0"), kItem},
};

}  // namespace

MenuTree::MenuTree(QMenuBar* bar) {
  // The menu that receives the entries of each level; level 0 is the bar.
  std::array<QMenu*, 3> parents{};
  // Table order matters twice: it is the display order, and it decides which menu an entry falls
  // into.
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    const Entry& e = kEntries[i];
    const QString name = QString::fromLatin1(e.name);
    const QString caption = Tr(e.caption);
    // "autor" at level 1 is followed by "autor1" at level 2, so it becomes a sub-menu. "angolo" is
    // the last entry and becomes a plain item on the bar.
    const bool is_menu = i + 1 < kEntries.size() && kEntries[i + 1].level > e.level;
    // The latest menu opened one level up. An entry may therefore be at most one level deeper than
    // the one before it, or it would land in an old menu or find none.
    QMenu* parent = e.level > 0 ? parents[e.level - 1] : nullptr;
    QAction* action = nullptr;
    if (is_menu) {
      QMenu* menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
      menu->setObjectName(name);
      // A menu is recorded through its own action, so callers can reach it by name just like an
      // item.
      action = menu->menuAction();
      parents[e.level] = menu;
    } else if (e.kind == kSeparator) {
      // There is no fallback to the bar here: a separator needs a parent, so the table may hold
      // one only at level 1 or deeper.
      action = parent->addSeparator();
    } else {
      action = parent ? parent->addAction(caption) : bar->addAction(caption);
      action->setCheckable(e.kind == kCheck);
      if (e.kind == kHidden) {
        // The item keeps its place and can still be found by name, but it cannot be seen or
        // triggered until both settings are turned on.
        action->setVisible(false);
        action->setEnabled(false);
      }
    }
    action->setObjectName(name);
    // Without this, Qt on macOS may guess a role from the caption and move the item into the
    // application menu.
    action->setMenuRole(QAction::NoRole);
    // "1° Quadrante", for example, is announced as "Primeiro quadrante", itself translated.
    if (e.spoken) SetSpokenName(action, Tr(e.spoken));
    items_.push_back({name, action});
  }
}

// Compares names exactly, case included, so "ZZZ3" is found but "zzz3" is not. Callers have to
// allow for null.
QAction* MenuTree::Action(std::string_view name) const {
  const QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  for (const Item& item : items_)
    if (item.name == key) return item.action;
  return nullptr;
}
