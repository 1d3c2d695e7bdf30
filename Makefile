# Front doors: `make play` and `make test` (plus `make deps`, `make bench`, `make build`,
# `make web`, `make web-serve`).
JOBS ?= $(shell nproc)
# CI builds with warnings as errors.
WERROR := $(if $(CI),-DCIRRUS_WERROR=ON,)

.PHONY: deps play-deps build release release-program play-build asan play test bench clean web web-serve

# Everything: building, playing, the tests and the benchmarks.
deps:
	@bash tools/install-deps.sh all

# Only what building and playing need.
play-deps:
	@bash tools/install-deps.sh play

build: deps
	cmake --preset debug $(WERROR) $(CROSS) >/dev/null
	cmake --build --preset debug -j $(JOBS)

release: deps
	cmake --preset release $(WERROR) >/dev/null
	cmake --build --preset release -j $(JOBS)

# Only what playing needs: the program and its assets (the test suites and benchmarks of the
# release tree are left for `make release`, `make bench`; without their packages the configure
# leaves them out).
play-build: play-deps
	cmake --preset release $(WERROR) >/dev/null
	cmake --build --preset release -j $(JOBS) --target cirrus cirrus_assets

# The release program and its assets alone, as `make play-build` builds them (for the tests).
release-program: deps
	cmake --preset release $(WERROR) >/dev/null
	cmake --build --preset release -j $(JOBS) --target cirrus cirrus_assets

asan: deps
	cmake --preset asan $(WERROR) >/dev/null
	cmake --build --preset asan -j $(JOBS)

play: play-build
	./build/release/platform/desktop/cirrus

# The debug suite also plays one replay with the release and asan programs, which must agree;
# then the web page is played in headless Chromium.
test: CROSS := -DCIRRUS_CROSS_BUILD_REPLAY=ON
test: build asan release-program web
	ctest --preset debug -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	bash tools/web/browser-test.sh

# Every benchmark program and the window's costs, gathered into one table.
bench: deps web
	cmake --preset release $(WERROR) >/dev/null
	cmake --build --preset release -j $(JOBS) --target benchmarks cirrus cirrus_assets
	@bash tools/bench-table.sh

# The game as a web page in build/web/ (see the README's "In a browser").
web:
	JOBS=$(JOBS) bash tools/web/build.sh

# Serves build/web/ on 127.0.0.1 (port 8080, or the next free one) and prints the address.
web-serve: web
	python3 tools/web/serve.py build/web

clean:
	rm -rf build
