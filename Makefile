# The build that testing frameworks run: OpenBench and fishtest-style
# workers build an engine with "make EXE=NAME" in its source folder and
# read "NAME bench". This builds the release program through CMake, as the
# README's first command does, and copies it to EXE (docs/openbench.md).
#
#   make [EXE=PATH] [CXX=COMPILER] [BUILD=DIR] [JOBS=N] [CMAKE_FLAGS=...]
#
# The build directory is build/release, or build/release-COMPILER when the
# compiler is given, so that each compiler keeps a cache of its own.
EXE ?= verdalo
CMAKE ?= cmake
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ifeq ($(origin CXX),default)
BUILD ?= build/release
COMPILER :=
else
BUILD ?= build/release-$(notdir $(CXX))
COMPILER := -DCMAKE_CXX_COMPILER=$(CXX)
endif

.PHONY: all
all:
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(COMPILER) $(CMAKE_FLAGS)
	$(CMAKE) --build $(BUILD) --target verdalo -j $(JOBS)
	cp $(BUILD)/verdalo $(EXE)
