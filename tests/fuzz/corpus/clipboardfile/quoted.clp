"a, b"
"say ""hi"""
"x
y"
