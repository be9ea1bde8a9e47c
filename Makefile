# Tilvaro build entry points: make run | make test | make bench
# Every target first makes sure the Debian packages it needs are present.

PACKAGES := cmake g++ make pkg-config \
	libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev \
	nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev libssl-dev libcpp-httplib-dev \
	libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core

JOBS ?= $(shell nproc 2>/dev/null || echo 4)
RELEASE_DIR := build/release
TEST_DIR := build/test
ARGS ?=

.PHONY: all deps configure-release build build-bench build-offers-backend build-test run test bench clean offers-backend campaign

all: build

# $(call require_packages,<Debian packages>): installs the missing ones when
# run as root, otherwise names them and fails. mk/*.mk use it too.
define require_packages
	@missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = "0" ]; then \
	    echo "Installing missing packages:$$missing"; \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing || exit 1; \
	  else \
	    echo "Missing packages. Run as root:"; \
	    echo "  apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi
endef

deps:
	$(call require_packages,$(PACKAGES))

configure-release: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release

# Only what each command runs: the game for `make run`, the benchmarks for `make bench`.
build: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target tilvaro

build-bench: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target tilvaro_bench tilvaro_run_bench

build-test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DTILVARO_SANITIZE=ON -DTILVARO_DEVELOPER=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

run: build
	./$(RELEASE_DIR)/tilvaro $(ARGS)

test: build-test
	cd $(TEST_DIR) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build-bench
	./$(RELEASE_DIR)/tilvaro_bench $(ARGS)
	./$(RELEASE_DIR)/tilvaro_run_bench

build-offers-backend: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target tilvaro_offers_backend

# The local offers backend on 127.0.0.1 (README: "Partner offers"); stop it with Ctrl-C.
offers-backend: build-offers-backend
	./$(RELEASE_DIR)/tilvaro_offers_backend $(ARGS)

# Sends the sample campaign (tools/campaigns) to the game's data folder, also while it runs
# (README: "In-app message campaigns"); DATA_DIR=... for a game started with --data-dir.
DATA_DIR ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/tilvaro
campaign:
	mkdir -p "$(DATA_DIR)/campaign_media" "$(DATA_DIR)/fiam_inbox"
	cp tools/campaigns/SummerSale_image.png "$(DATA_DIR)/campaign_media/"
	cp tools/campaigns/SummerSale.json "$(DATA_DIR)/fiam_inbox/$$(date +%Y%m%d-%H%M%S)-SummerSale.json"

clean:
	rm -rf build

# Extra entry points (crash and bad-input runs) live beside this file.
-include $(wildcard mk/*.mk)
