# libFuzzer targets of the asset-bundle readers; fuzz/CMakeLists.txt includes this file.
picpuzzle_fuzzer(bundle_zip SOURCES bundle_zip.cpp LIBS picpuzzle::engine)
picpuzzle_fuzzer(bundle_manifest SOURCES bundle_manifest.cpp LIBS picpuzzle::engine)
picpuzzle_fuzzer(jar_url SOURCES jar_url.cpp LIBS picpuzzle::engine)
picpuzzle_fuzzer(url_file SOURCES url_file.cpp LIBS picpuzzle::engine)
picpuzzle_fuzzer(audio_stream SOURCES audio_stream.cpp LIBS picpuzzle::engine)
# The manager's dependency walk alone, without the managers around it.
picpuzzle_fuzzer(bundle_dependencies SOURCES bundle_dependencies.cpp
  ${PROJECT_SOURCE_DIR}/src/resources/bundle_dependencies.cpp LIBS picpuzzle::engine)
# The asset config reader needs only its own two files, not the managers beside it.
picpuzzle_fuzzer(asset_config SOURCES asset_config.cpp
  ${PROJECT_SOURCE_DIR}/src/resources/asset_config.cpp
  ${PROJECT_SOURCE_DIR}/src/resources/resource_define.cpp
  LIBS picpuzzle::engine)
