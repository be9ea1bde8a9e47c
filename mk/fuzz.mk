# make fuzz: every parser of outside input under libFuzzer (clang, from Debian),
# FUZZ_SECONDS per target on a copy of its seed corpus, which is left in
# build/fuzz/corpus/<Name> with whatever the run added. Inputs that crash or
# hang land in build/fuzz/artifacts/. `make test` replays the seeds instead.
#   make fuzz FUZZ_SECONDS=600 FUZZ_TARGETS="SaveFile RowText"

FUZZ_PACKAGES := clang-14 libclang-rt-14-dev llvm-14
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= SaveFile RowText LevelCsv LevelTables ScoreMultiplierConfig RemoteTuning RemoteValues LanguageXml Preferences \
	AuthFile LiveOpsState PurchaseNotes OfferConfig PopupConfig HttpDate ImageDecode AssetSettings \
	OffersJson OfferTemplate LocalStoreFile LiveOpsInbox LiveOpsFeatureSettings CampaignMessage CampaignStore GamesRecord
# Seconds one input may take before libFuzzer calls it a hang.
FUZZ_INPUT_TIMEOUT ?= 25

.PHONY: fuzz fuzz-deps fuzz-build

fuzz-deps: deps
	$(call require_packages,$(FUZZ_PACKAGES))

fuzz-build: fuzz-deps
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	  -DCMAKE_CXX_COMPILER=clang++ -DTILVARO_SANITIZE=ON -DTILVARO_FUZZ=ON -DTILVARO_TESTS=OFF -DTILVARO_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	@mkdir -p $(FUZZ_DIR)/artifacts $(FUZZ_DIR)/logs; \
	failed=""; \
	for name in $(FUZZ_TARGETS); do \
	  corpus=$(FUZZ_DIR)/corpus/$$name; \
	  rm -rf $$corpus; mkdir -p $$corpus; cp fuzz/corpus/$$name/* $$corpus/; \
	  dict=""; [ -f fuzz/dict/$$name.dict ] && dict="-dict=fuzz/dict/$$name.dict"; \
	  log=$(FUZZ_DIR)/logs/$$name.log; \
	  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	    ./$(FUZZ_DIR)/$${name}Fuzz $$corpus $$dict -max_total_time=$(FUZZ_SECONDS) -timeout=$(FUZZ_INPUT_TIMEOUT) \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/artifacts/$$name- > $$log 2>&1; \
	  status=$$?; \
	  runs=$$(sed -n 's/^stat::number_of_executed_units: *//p' $$log | tail -1); \
	  [ -n "$$runs" ] || runs=$$(grep -o '^#[0-9]*' $$log | tail -1 | tr -d '#'); \
	  if [ $$status -eq 0 ]; then \
	    echo "$$name: $${runs:-?} executions, corpus $$(ls $$corpus | wc -l) inputs, no fault"; \
	  else \
	    echo "$$name: FAULT after $${runs:-?} executions (see $$log and $(FUZZ_DIR)/artifacts/$$name-*)"; \
	    failed="$$failed $$name"; \
	  fi; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz: faults in$$failed"; exit 1; fi
