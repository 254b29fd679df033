# The commands a newcomer needs: `make run` and `make test`.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
PACKAGE_BUILD ?= build-package
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
# The folder `make run` works in: the working files and schedules (pupils'
# names) land here, not beside the source; git ignores it.
RUN_DIR ?= working

.PHONY: deps configure build test run sanitize bench demo screenshots package clean

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

configure: $(BUILD)/build.ninja

build: deps configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: deps configure
	@cmake --build $(BUILD) -j $(JOBS) --target tessivane
	@$(BUILD)/app/tessivane --dir $(RUN_DIR)

sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSIVANE_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSIVANE_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@$(BENCH_BUILD)/bench/tessivane_bench

# Feeds generated working files to the table reader and the import for a while.
fuzz: deps
	@CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSIVANE_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target table_reader_fuzz
	@mkdir -p $(FUZZ_BUILD)/corpus && cp examples/*_Data.csv $(FUZZ_BUILD)/corpus/
	@$(FUZZ_BUILD)/fuzz/table_reader_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=65536 $(FUZZ_BUILD)/corpus

# Schedules the example school in a scratch folder, leaving examples/ as it is.
demo: build
	@rm -rf demo && mkdir -p demo && cp examples/*_Data.csv demo/
	@cd demo && ../$(BUILD)/app/tessivane-run > trace.txt
	@echo "The example school is scheduled:"
	@echo "  $(CURDIR)/demo/Student_Schedule.csv"
	@echo "  $(CURDIR)/demo/Master_Schedule.csv"
	@echo "The run's trace is in $(CURDIR)/demo/trace.txt"

# A Debian package of the release build: $(PACKAGE_BUILD)/tessivane_*.deb.
package: deps
	@cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target tessivane tessivane-run
	@cd $(PACKAGE_BUILD) && cpack >/dev/null && ls $(CURDIR)/$(PACKAGE_BUILD)/tessivane_*.deb

screenshots: build
	@BUILD=$(BUILD) scripts/screenshots

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD) demo
