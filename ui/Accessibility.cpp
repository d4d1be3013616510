#include "ui/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

void DrawWindow::SetAccessibleContent(Content kind, std::function<QString()> describe) {
  InstallAccessibility();
  accessible_kind_ = kind;
  accessible_text_ = std::move(describe);
}

QString DrawWindow::AccessibleText() const {
  return accessible_text_ ? accessible_text_() : QString();
}
