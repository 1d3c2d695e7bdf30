# Front doors: `make play` and `make test` (plus `make deps`, `make bench`, `make build`).
JOBS ?= $(shell nproc)
# CI builds with warnings as errors.
WERROR := $(if $(CI),-DCIRRUS_WERROR=ON,)

.PHONY: deps build release asan play test bench clean

deps:
	@bash tools/install-deps.sh

build: deps
	cmake --preset debug $(WERROR) >/dev/null
	cmake --build --preset debug -j $(JOBS)

release: deps
	cmake --preset release $(WERROR) >/dev/null
	cmake --build --preset release -j $(JOBS)

asan: deps
	cmake --preset asan $(WERROR) >/dev/null
	cmake --build --preset asan -j $(JOBS)

play: release
	./build/release/platform/desktop/cirrus

test: build asan
	ctest --preset debug -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Every benchmark program and the window's costs, gathered into one table.
bench: release
	@bash tools/bench-table.sh

clean:
	rm -rf build
