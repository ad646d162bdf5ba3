corvane_fuzzer(photo_metadata_bytes SOURCES
  ${CORVANE_SOURCE_DIR}/platform/IccProfile.cpp
  ${CORVANE_SOURCE_DIR}/platform/XmpPacket.cpp
  ${CORVANE_SOURCE_DIR}/platform/XmpPacketAux.cpp
  ${CORVANE_SOURCE_DIR}/platform/RafHeader.cpp
  LIBS PkgConfig::EXPAT)
# Real colour profiles as seeds, when the system has some (ghostscript's, under shared-color).
file(GLOB system_profiles /usr/share/color/icc/*/*.icc)
if(system_profiles)
  file(COPY ${system_profiles} DESTINATION ${CMAKE_BINARY_DIR}/seeds_photo_metadata_bytes)
endif()
