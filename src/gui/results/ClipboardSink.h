#pragma once
// The clipboard as the sink of a job over several rows (Ctrl+C, the menu of a selection): the links go on
// it one a line, the status bar confirms how many, each copied release is marked, and the rows left out
// are told in a notice with their reasons; a job that could not gather its links says why.

#include "browse/bulk/LinkSink.h"
#include "core/store/ReleaseMarks.h"

#include <QObject>

#include <string>

class QWidget;

namespace pianta {

class Desktop;

class ClipboardSink : public QObject, public LinkSink {
    Q_OBJECT

  public:
    // window: what the notices are shown over.
    ClipboardSink(Desktop& desktop, QWidget* window, QObject* parent = nullptr);

    void take(LinkKind kind, const BulkOutcome& outcome) override;
    void notTaken(LinkKind kind, const QString& reason) override;

  signals:
    // A short confirmation of what was done ("已复制 3 条磁力链接").
    void confirmed(const QString& text);
    // The link of release (its link in the listing) went on the clipboard.
    void copied(const std::string& release, pianta::MarkKind kind);

  private:
    Desktop& desktop_;
    QWidget* window_;
};

} // namespace pianta
