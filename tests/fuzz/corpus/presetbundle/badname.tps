// Tarnel Tidy Script Preset File (Version 1.0)
Total files:3
---------
FileName:../x
Content:
a
---------
FileName:Café
Content:

---------
