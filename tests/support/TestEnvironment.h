#pragma once
// filled in by the test-harness work
