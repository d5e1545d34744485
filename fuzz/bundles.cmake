# libFuzzer targets of the asset-bundle readers; fuzz/CMakeLists.txt includes this file.
picpuzzle_fuzzer(bundle_zip SOURCES bundle_zip.cpp LIBS picpuzzle::engine)
picpuzzle_fuzzer(bundle_manifest SOURCES bundle_manifest.cpp LIBS picpuzzle::engine)
picpuzzle_fuzzer(jar_url SOURCES jar_url.cpp LIBS picpuzzle::engine)
picpuzzle_fuzzer(url_file SOURCES url_file.cpp LIBS picpuzzle::engine)
picpuzzle_fuzzer(audio_stream SOURCES audio_stream.cpp LIBS picpuzzle::engine)
picpuzzle_fuzzer(bundle_dependencies SOURCES bundle_dependencies.cpp LIBS picpuzzle::resources)
picpuzzle_fuzzer(asset_config SOURCES asset_config.cpp LIBS picpuzzle::resources)
