#pragma once

#include "tools/photos/SimilarPhotoGroupListModel.h"
#include "tools/photos/SimilarPhotosViewModel.h"
#include "tools/photos/SimilarSetRecord.h"

#include <QtQml/qqml.h>

// The Similar Photos view model and its set lists as QML sees them: known types with their
// enumerations, made only by the shell and the page; and the set and photo records the views
// read.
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

struct SimilarSetRecordForeign {
    Q_GADGET
    QML_FOREIGN(corvane::SimilarSetRecord)
    QML_VALUE_TYPE(similarSet)
};

struct SimilarPhotoRecordForeign {
    Q_GADGET
    QML_FOREIGN(corvane::SimilarPhotoRecord)
    QML_VALUE_TYPE(similarPhoto)
};

} // namespace corvane::qml
