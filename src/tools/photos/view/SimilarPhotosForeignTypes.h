#pragma once

#include "tools/photos/SimilarPhotoGroupListModel.h"
#include "tools/photos/SimilarPhotosViewModel.h"

#include <QtQml/qqml.h>

// The Similar Photos view model and its set lists as QML sees them: known types with their
// enumerations, made only by the shell and the page.
namespace corvane::qml {

struct SimilarPhotosViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::SimilarPhotosViewModel)
    QML_NAMED_ELEMENT(SimilarPhotosViewModel)
    QML_UNCREATABLE("The shell makes the Similar Photos view model.")
};

struct SimilarPhotoGroupListModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::SimilarPhotoGroupListModel)
    QML_NAMED_ELEMENT(SimilarPhotoGroupListModel)
    QML_UNCREATABLE("The view model and the page make the set lists.")
};

} // namespace corvane::qml
