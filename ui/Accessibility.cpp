#include "ui/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <utility>

#include "ui/CommandBar.h"
#include "ui/DrawWindow.h"

namespace {

// A drawing surface: its name is the window's, its description what it shows.
class SurfaceAccessible : public QAccessibleWidget {
 public:
  explicit SurfaceAccessible(DrawWindow* surface) : QAccessibleWidget(surface) {}

  // Asked each time: the kind of content may be set after the first query.
  QAccessible::Role role() const override {
    return static_cast<const DrawWindow*>(widget())->AccessibleContent() ==
                   DrawWindow::Content::kText
               ? QAccessible::StaticText
               : QAccessible::Graphic;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description || t == QAccessible::Value) {
      const QString content = static_cast<const DrawWindow*>(widget())->AccessibleText();
      if (!content.isEmpty()) return content;
    }
    return QAccessibleWidget::text(t);
  }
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

QAccessibleInterface* Factory(const QString& class_name, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (class_name == QLatin1String(DrawWindow::staticMetaObject.className()))
    return new SurfaceAccessible(static_cast<DrawWindow*>(object));
  if (class_name == QLatin1String(StatusPanel::staticMetaObject.className()))
    return new HintPanelAccessible(static_cast<StatusPanel*>(object));
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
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
    const int index = static_cast<int>(widget->actions().indexOf(item));
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(widget);
    if (index < 0 || !menu || index >= menu->childCount()) continue;
    if (QAccessibleInterface* child = menu->child(index)) return child;
  }
  return nullptr;
}

}  // namespace

QString AccessibleText(QWidget* widget, QAccessible::Text which) {
  QAccessibleInterface* a = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  return a ? a->text(which) : QString();
}

QString AccessibleItemText(QAction* item, QAccessible::Text which) {
  QAccessibleInterface* a = ItemInterface(item);
  return a ? a->text(which) : QString();
}

void TellItemRenamed(QAction* item) {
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
    changed.checked = true;
    QAccessibleStateChangeEvent checked(a, changed);
    QAccessible::updateAccessibility(&checked);
  }
}

void TellDescriptionChanged(QWidget* widget) {
  if (!QAccessible::isActive() || !widget) return;
  QAccessibleEvent changed(widget, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

QString SpokenPrompt(const QString& prompt) {
  QString s = prompt.simplified();
  s.replace(QStringLiteral("( "), QStringLiteral("("));
  s.replace(QStringLiteral(" )"), QStringLiteral(")"));
  return s;
}

void NameAfterPrompt(QWidget* dialog, const QString& prompt) {
  if (!dialog) return;
  const QString spoken = SpokenPrompt(prompt);
  dialog->setAccessibleName(spoken);
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (!label->text().isEmpty()) label->setAccessibleName(SpokenPrompt(label->text()));
  for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
    field->setAccessibleName(spoken);
}

void DrawWindow::SetAccessibleContent(Content kind, std::function<QString()> describe) {
  InstallAccessibility();
  accessible_kind_ = kind;
  accessible_text_ = std::move(describe);
}

QString DrawWindow::AccessibleText() const {
  return accessible_text_ ? accessible_text_() : QString();
}
