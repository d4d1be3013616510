/*
 * Lets assistive technology read drawing surfaces, the hint panel, notifications and menu items
 * with a spoken name, and sends the events that report their changes. Qt asks Factory for an
 * accessible object, and the object looks up its text at each query instead of keeping a copy. The
 * query functions use the same Qt lookup, so they return what a screen reader would get. The
 * factory has to be installed before an object is first queried, because Qt keeps the interface it
 * made first.
 */
#include "ui/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "ui/CommandBar.h"
#include "ui/DrawWindow.h"

namespace {

// A drawing surface: its name is the window's; a picture tells what it shows
// in its description, a text through a read-only text interface, one line per
// row.
class SurfaceAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit SurfaceAccessible(DrawWindow* surface) : QAccessibleWidget(surface) {}

  // Asked each time: the kind of content may be set after the first query.
  bool IsText() const { return Surface()->AccessibleContent() == DrawWindow::Content::kText; }

  QAccessible::Role role() const override {
    return IsText() ? QAccessible::EditableText : QAccessible::Graphic;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (IsText()) {
      s.readOnly = true;
      s.multiLine = true;
    }
    return s;
  }

  // An empty picture falls back to Qt's description of the widget; a text surface does too, as its
  // content goes out through the text interface.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description && !IsText()) {
      const QString content = Surface()->AccessibleText();
      if (!content.isEmpty()) return content;
    }
    return QAccessibleWidget::text(t);
  }

  // Withholding the text interface from a picture is what makes AccessibleContent and
  // HasTextContent treat it as a description.
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface && IsText())
      return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // The text interface: the whole content, read only, no selection.
  QString text(int start, int end) const override { return Content().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(Content().size()); }
  int cursorPosition() const override { return cursor_; }
  // Remembered for cursorPosition() alone; nothing moves on the screen. In a text of 12
  // characters, 50 is stored as 12 and -3 as 0.
  void setCursorPosition(int position) override {
    cursor_ = std::clamp(position, 0, characterCount());
  }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = 0;
    *end = std::max(offset, characterCount());
    return {};
  }

  // The lines share the surface's height in equal bands, the characters of
  // a line its width.
  QRect characterRect(int offset) const override {
    const QString all = Content();
    if (offset < 0 || offset >= all.size()) return {};
    const QStringList lines = all.split(u'\n');
    int line = 0;
    int column = offset;
    while (line < lines.size() && column > lines[line].size()) {
      column -= static_cast<int>(lines[line].size()) + 1;
      ++line;
    }
    const QRect r = rect();
    // Whole-number division: three lines on 100 pixels get bands of 33, and the last pixel row
    // belongs to none. The minimum of 1 keeps the rectangles from being empty when lines outnumber
    // pixels.
    const int band =
        std::max(1, r.height() / static_cast<int>(std::max<qsizetype>(1, lines.size())));
    // One column more than the line has characters gives the line break its own cell and keeps the
    // divisor above zero on an empty line.
    const int width =
        std::max(1, r.width() / static_cast<int>(std::max<qsizetype>(1, lines[line].size() + 1)));
    return QRect(r.x() + column * width, r.y() + line * band, width, band);
  }

  // Searches with characterRect itself, so the two agree; pixels left over by its rounding give
  // -1, as does empty content.
  int offsetAtPoint(const QPoint& point) const override {
    const int count = characterCount();
    for (int i = 0; i < count; ++i)
      if (characterRect(i).contains(point)) return i;
    return -1;
  }

 private:
  // The cast holds because Factory makes this class only for objects Qt presents under
  // DrawWindow's class name.
  const DrawWindow* Surface() const { return static_cast<const DrawWindow*>(widget()); }
  QString Content() const { return Surface()->AccessibleText(); }

  int cursor_ = 0;
};

// The hint panel: a status field whose name is the hint it shows.
class HintPanelAccessible : public QAccessibleWidget {
 public:
  explicit HintPanelAccessible(StatusPanel* panel)
      : QAccessibleWidget(panel, QAccessible::StatusBar) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name || t == QAccessible::Value)
      return static_cast<const StatusPanel*>(widget())->Caption().trimmed();
    return QAccessibleWidget::text(t);
  }
};

// A notification whose name is the message.
class AnnouncementAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncementAccessible(Announcement* a)
      : QAccessibleWidget(a, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<const Announcement*>(widget())->Text();
    return QAccessibleWidget::text(t);
  }
};

// The property of a menu item that holds its spoken name.
constexpr const char* kSpokenName = "orbelaSpokenName";

// A menu item read by its spoken name; otherwise as Qt reads a menu item: its
// place and state in the menu that shows it, pressed by its one action.
class SpokenItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  SpokenItemAccessible(QWidget* owner, QAction* item) : owner_(owner), item_(item) {}

  // Both pointers clear themselves when their object is destroyed, which turns the interface
  // invalid.
  bool isValid() const override { return item_ && owner_; }
  QObject* object() const override { return item_; }
  // An open menu has a window of its own; a menu bar usually has none and is found through its
  // native parent.
  QWindow* window() const override {
    if (!owner_) return nullptr;
    if (QWindow* w = owner_->windowHandle()) return w;
    const QWidget* native = owner_->nativeParentWidget();
    return native ? native->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return owner_ ? QAccessible::queryAccessibleInterface(owner_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  // The property is read at each query, so a later SetSpokenName shows through an interface of
  // this class that already exists.
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !item_) return {};
    return item_->property(kSpokenName).toString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  // actionGeometry uses the owner's coordinates, while accessibility wants those of the screen,
  // hence the shift by the owner's origin.
  QRect rect() const override {
    QRect r;
    if (auto* menu = qobject_cast<QMenu*>(owner_.data()))
      r = menu->actionGeometry(item_).translated(menu->mapToGlobal(QPoint(0, 0)));
    else if (auto* bar = qobject_cast<QMenuBar*>(owner_.data()))
      r = bar->actionGeometry(item_).translated(bar->mapToGlobal(QPoint(0, 0)));
    return r;
  }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!owner_ || !item_) return s;
    if (!owner_->isVisible()) s.invisible = true;
    if (auto* menu = qobject_cast<QMenu*>(owner_.data()))
      s.focused = menu->activeAction() == item_;
    else if (auto* bar = qobject_cast<QMenuBar*>(owner_.data()))
      s.focused = bar->activeAction() == item_;
    s.focusable = true;
    if (!item_->isEnabled()) s.disabled = true;
    if (item_->isCheckable()) s.checkable = true;
    if (item_->isChecked()) s.checked = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                             : nullptr;
  }

  QStringList actionNames() const override {
    if (!item_ || !item_->isEnabled()) return {};
    return {pressAction()};
  }
  // Checks the enabled state again, as the item may have been disabled since actionNames() was
  // read.
  void doAction(const QString& name) override {
    if (item_ && item_->isEnabled() && name == pressAction()) item_->trigger();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QWidget> owner_;
  QPointer<QAction> item_;
};

// The menu or menu bar that shows a menu item.
QWidget* ItemOwner(QAction* item) {
  for (QObject* holder : item->associatedObjects())
    if (qobject_cast<QMenu*>(holder) || qobject_cast<QMenuBar*>(holder))
      return static_cast<QWidget*>(holder);
  return nullptr;
}

// Returning null leaves the object to Qt's own interface. Qt tries the object's own class name
// first and then its base classes, so a subclass of DrawWindow is caught here before the generic
// widget is reached. Ownership of a new interface passes to Qt.
QAccessibleInterface* Factory(const QString& class_name, QObject* object) {
  if (auto* item = qobject_cast<QAction*>(object)) {
    // A menu item with a spoken name; the others are Qt's.
    if (item->menu() || item->property(kSpokenName).toString().isEmpty()) return nullptr;
    QWidget* owner = ItemOwner(item);
    return owner ? new SpokenItemAccessible(owner, item) : nullptr;
  }
  if (!object || !object->isWidgetType()) return nullptr;
  if (class_name == QLatin1String(DrawWindow::staticMetaObject.className()))
    return new SurfaceAccessible(static_cast<DrawWindow*>(object));
  if (class_name == QLatin1String(StatusPanel::staticMetaObject.className()))
    return new HintPanelAccessible(static_cast<StatusPanel*>(object));
  if (class_name == QLatin1String(Announcement::staticMetaObject.className()))
    return new AnnouncementAccessible(static_cast<Announcement*>(object));
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  // The initialiser of the static runs once, so callers can repeat the call freely.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  Q_UNUSED(installed);
}

namespace {

// The accessible object of a menu item, in the first menu or menu bar that
// shows it.
QAccessibleInterface* ItemInterface(QAction* item) {
  if (!item) return nullptr;
  for (QObject* holder : item->associatedObjects()) {
    auto* widget = qobject_cast<QWidget*>(holder);
    if (!widget) continue;
    // The position among the widget's actions serves as the child index. Going through the menu
    // also reaches items without a spoken name, for which Factory returns null.
    const int index = static_cast<int>(widget->actions().indexOf(item));
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(widget);
    if (index < 0 || !menu || index >= menu->childCount()) continue;
    if (QAccessibleInterface* child = menu->child(index)) return child;
  }
  return nullptr;
}

}  // namespace

// Factory looks at the property only while Qt has no interface for the item: once Qt's own is
// cached, a name set here is not read.
void SetSpokenName(QAction* item, const QString& name) {
  InstallAccessibility();
  if (item) item->setProperty(kSpokenName, name);
}

QString AccessibleText(QWidget* widget, QAccessible::Text which) {
  QAccessibleInterface* a = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  return a ? a->text(which) : QString();
}

QString AccessibleItemText(QAction* item, QAccessible::Text which) {
  QAccessibleInterface* a = ItemInterface(item);
  return a ? a->text(which) : QString();
}

void TellItemRenamed(QAction* item) {
  // Tested first so that no interface is built while nothing listens.
  if (!QAccessible::isActive()) return;
  if (QAccessibleInterface* a = ItemInterface(item)) {
    QAccessibleEvent renamed(a, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
  }
}

void TellItemChecked(QAction* item) {
  if (!QAccessible::isActive()) return;
  if (QAccessibleInterface* a = ItemInterface(item)) {
    QAccessible::State changed;
    // Marks which flag changed, not its new value: it is set for unchecking too, and the listener
    // reads the outcome from the item's state.
    changed.checked = true;
    QAccessibleStateChangeEvent checked(a, changed);
    QAccessible::updateAccessibility(&checked);
  }
}

QString AccessibleContent(QWidget* widget) {
  QAccessibleInterface* a = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  if (!a) return {};
  if (QAccessibleTextInterface* t = a->textInterface()) return t->text(0, t->characterCount());
  return a->text(QAccessible::Description);
}

bool HasTextContent(QWidget* widget) {
  QAccessibleInterface* a = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  return a && a->textInterface();
}

void TellContentChanged(QWidget* widget, const QString& before, const QString& now) {
  if (!QAccessible::isActive() || !widget) return;
  if (HasTextContent(widget)) {
    QAccessibleTextUpdateEvent updated(widget, 0, before, now);
    QAccessible::updateAccessibility(&updated);
    return;
  }
  // This event carries no words; the listener asks for the description again, so the new content
  // has to be in place already.
  QAccessibleEvent changed(widget, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

// One pixel, hidden, deaf to the mouse and out of the focus order: the widget exists to own an
// accessible object. Installing the factory first makes that object an AnnouncementAccessible.
Announcement::Announcement(QWidget* status_bar) : QWidget(status_bar) {
  InstallAccessibility();
  setObjectName("Announcement");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 1, 1);
  hide();
}

void Announcement::Say(const QString& text) {
  // Stored even when nothing listens, so Text() and ChangeReporter::Said() stay current.
  const QString before = std::exchange(text_, text);
  if (!QAccessible::isActive()) return;
  // The event carries the words; showing the notification again has them
  // spoken.
  QAccessibleTextUpdateEvent updated(this, 0, before, text_);
  QAccessible::updateAccessibility(&updated);
  // show() does nothing on a visible widget, so hiding first is what brings a new show event, also
  // when the same text is said twice.
  hide();
  show();
}

QString SpokenPrompt(const QString& prompt) {
  QString s = prompt.simplified();
  // simplified() has left single blanks only, so one replacement per bracket is enough: "( -90  a
  // 90 )" is "( -90 a 90 )" by now and ends as "(-90 a 90)".
  s.replace(QStringLiteral("( "), QStringLiteral("("));
  s.replace(QStringLiteral(" )"), QStringLiteral(")"));
  return s;
}

// findChildren looks through the whole tree below the dialog, so this has to run after the
// controls are made; a field added later stays unnamed.
void NameAfterPrompt(QWidget* dialog, const QString& prompt) {
  if (!dialog) return;
  const QString spoken = SpokenPrompt(prompt);
  const QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
  if (fields.isEmpty()) {
    // A message: the dialog is named after it.
    dialog->setAccessibleName(spoken);
    for (QLabel* label : dialog->findChildren<QLabel*>())
      if (!label->text().isEmpty()) label->setAccessibleName(SpokenPrompt(label->text()));
    return;
  }
  // A question to answer in a field: the field says it, and the dialog keeps
  // its title.
  for (QLineEdit* field : fields)
    field->setAccessibleName(spoken);
}

// Sends no event; TellContentChanged does that. The function is kept and called at each query, so
// whatever it captures must live as long as the window can be asked.
void DrawWindow::SetAccessibleContent(Content kind, std::function<QString()> describe) {
  InstallAccessibility();
  accessible_kind_ = kind;
  accessible_text_ = std::move(describe);
}

QString DrawWindow::AccessibleText() const {
  return accessible_text_ ? accessible_text_() : QString();
}
