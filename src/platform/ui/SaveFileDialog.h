#pragma once
#include <QString>
#include <optional>

class QWidget;

namespace orvane {

// Asks for the file to write through the program's own save dialog (Qt's,
// in Greek) and returns it, or nothing when the person cancels. A name
// that does not end in `suffix` gets it inside the dialog, so that the
// question before replacing a file is about the file that is written. A
// platform's dialog would check the name as typed and leave the suffix to
// be added after it closed.
std::optional<QString> askFileToSave(QWidget* parent, const QString& objectName, const QString& caption,
                                     const QString& filter, const QString& suffix);

}  // namespace orvane
