corvane_fuzzer(sidecar SOURCES
  ${CORVANE_SOURCE_DIR}/sidecars/CatalogueReading.cpp
  ${CORVANE_SOURCE_DIR}/sidecars/LabelProfile.cpp
  ${CORVANE_SOURCE_DIR}/sidecars/SidecarMarks.cpp
  ${CORVANE_SOURCE_DIR}/sidecars/SidecarPatch.cpp
  ${CORVANE_SOURCE_DIR}/sidecars/SidecarKeywords.cpp
  ${CORVANE_SOURCE_DIR}/sidecars/WellFormedXml.cpp
  ${CORVANE_SOURCE_DIR}/CullCore/Marks.cpp
  ${CORVANE_SOURCE_DIR}/platform/XmlText.cpp
  ${CORVANE_SOURCE_DIR}/platform/XmpToolkit.cpp
  LIBS PkgConfig::EXIV2)

# Seeds: the catalogues' sidecars from the shared samples, copied at configure time (never committed).
file(GLOB_RECURSE sidecar_samples ${CORVANE_SOURCE_DIR}/../shared/samples/xmp/*.xmp)
if(sidecar_samples)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/seeds_sidecar)
  foreach(sample ${sidecar_samples})
    get_filename_component(folder ${sample} DIRECTORY)
    get_filename_component(tool ${folder} NAME)
    get_filename_component(name ${sample} NAME)
    configure_file(${sample} ${CMAKE_BINARY_DIR}/seeds_sidecar/${tool}-${name} COPYONLY)
  endforeach()
endif()
