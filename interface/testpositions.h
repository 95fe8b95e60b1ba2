// The built-in test positions of the console command "TEST".
#pragma once

void run_tests();
