#pragma once
// Where the links a job over several rows gathered go: the clipboard today (the window's), a download
// client tomorrow. The job hands them over once every row has answered; what to tell the user of them
// (the links handed on, the rows left out) is the sink's.

#include "browse/bulk/BulkOutcome.h"

#include <QString>

namespace pianta {

class LinkSink {
  public:
    virtual ~LinkSink() = default;
    // Every row answered: the links of kind to hand on, the rows left out.
    virtual void take(LinkKind kind, const BulkOutcome& outcome) = 0;
    // The links could not be gathered into an outcome (no thread or no memory for it): why.
    virtual void notTaken(LinkKind kind, const QString& reason) = 0;
};

} // namespace pianta
