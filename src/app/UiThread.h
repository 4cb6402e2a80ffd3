#pragma once
// Handing work from a worker thread to the UI thread. The work runs later on the UI thread, in the
// thread of context; if context is gone by then, the work is dropped.

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace pianta {

template <typename Work>
void PostToUi(QObject* context, Work&& work) {
    QMetaObject::invokeMethod(context, std::forward<Work>(work), Qt::QueuedConnection);
}

} // namespace pianta
