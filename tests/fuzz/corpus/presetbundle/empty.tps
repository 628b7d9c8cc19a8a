// Tarnel Tidy Script Preset File (Version 1.1)
Total files:0
---------
