# Precompiled headers for a build made once from scratch, such as the one scripts/run.sh starts
# the application from: most of each translation unit's time goes to reading the same C++ library
# and Qt headers again. Two precompiled headers are built, one of the C++ library and QtCore for
# the engines and one adding QtGui, QtQml and QtQuick for the targets that link Qt Quick, and every
# target that links QtCore reuses one of them, its flags matching, rather than making its own. A
# target compiled with -pthread reuses neither: the macro that flag defines makes both unusable.

set(CORVANE_PCH_CORE_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstring> <exception>
  <functional> <limits> <map> <memory> <mutex> <optional> <span> <stop_token> <string>
  <string_view> <thread> <utility> <variant> <vector>
  <QAbstractListModel> <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo>
  <QFuture> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QList> <QLocale> <QLoggingCategory>
  <QMap> <QMetaEnum> <QObject> <QPointer> <QPromise> <QSet> <QString> <QStringList> <QThreadPool>
  <QTimeZone> <QTimer> <QUrl> <QUuid> <QVariant> <QVariantMap>)
set(CORVANE_PCH_QUICK_HEADERS
  ${CORVANE_PCH_CORE_HEADERS}
  <QColor> <QGuiApplication> <QImage> <QPainter> <QQmlEngine> <QQuickItem> <QQuickWindow>
  <QtQml/qqml.h> <QtQml/qqmlregistration.h>)

# What a dependency passes on to the targets that link it, through its public dependencies (a
# private dependency of a static library only links): "core" and "quick" for QtCore and Qt Quick,
# "pthread" for a -pthread compile option, which defines a macro the headers test.
function(_corvane_usage dependency out)
  get_property(cached GLOBAL PROPERTY _CORVANE_USAGE_${dependency} SET)
  if(cached)
    get_property(usage GLOBAL PROPERTY _CORVANE_USAGE_${dependency})
    set(${out} ${usage} PARENT_SCOPE)
    return()
  endif()
  set(usage "")
  if(dependency STREQUAL "Qt6::Core")
    list(APPEND usage core)
  elseif(dependency STREQUAL "Qt6::Quick")
    list(APPEND usage quick)
  endif()
  get_target_property(options ${dependency} INTERFACE_COMPILE_OPTIONS)
  if(options AND "-pthread" IN_LIST options)
    list(APPEND usage pthread)
  endif()
  get_target_property(interface ${dependency} INTERFACE_LINK_LIBRARIES)
  if(interface)
    _corvane_usage_of_list("${interface}" passed)
    list(APPEND usage ${passed})
  endif()
  list(REMOVE_DUPLICATES usage)
  set_property(GLOBAL PROPERTY _CORVANE_USAGE_${dependency} "${usage}")
  set(${out} ${usage} PARENT_SCOPE)
endfunction()

function(_corvane_usage_of_list dependencies out)
  set(usage "")
  foreach(dependency IN LISTS dependencies)
    if(dependency MATCHES "^\\$<" OR NOT TARGET ${dependency})
      continue()
    endif()
    get_target_property(aliased ${dependency} ALIASED_TARGET)
    if(aliased)
      set(dependency ${aliased})
    endif()
    _corvane_usage(${dependency} passed)
    list(APPEND usage ${passed})
  endforeach()
  set(${out} ${usage} PARENT_SCOPE)
endfunction()

function(_corvane_targets_below directory out)
  get_property(found DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    _corvane_targets_below(${subdirectory} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# corvane_precompile_headers(<directory>)
# Lets every library and program defined under <directory> reuse the precompiled header that fits.
function(corvane_precompile_headers directory)
  set(empty ${PROJECT_BINARY_DIR}/corvane_pch.cpp)
  file(CONFIGURE OUTPUT ${empty} CONTENT "// The precompiled headers' own translation unit.\n")
  add_library(corvane_pch_core STATIC ${empty})
  target_link_libraries(corvane_pch_core PRIVATE Qt6::Core)
  add_library(corvane_pch_quick STATIC ${empty})
  target_link_libraries(corvane_pch_quick PRIVATE Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick)
  foreach(pch corvane_pch_core corvane_pch_quick)
    corvane_target_settings(${pch})
    set_target_properties(${pch} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  endforeach()
  target_precompile_headers(corvane_pch_core PRIVATE ${CORVANE_PCH_CORE_HEADERS})
  target_precompile_headers(corvane_pch_quick PRIVATE ${CORVANE_PCH_QUICK_HEADERS})

  _corvane_targets_below(${directory} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(dependencies ${target} LINK_LIBRARIES)
    if(NOT dependencies)
      continue()
    endif()
    _corvane_usage_of_list("${dependencies}" usage)
    if(NOT "core" IN_LIST usage OR "pthread" IN_LIST usage)
      continue()
    endif()
    if("quick" IN_LIST usage)
      target_precompile_headers(${target} REUSE_FROM corvane_pch_quick)
    else()
      target_precompile_headers(${target} REUSE_FROM corvane_pch_core)
    endif()
  endforeach()
endfunction()
